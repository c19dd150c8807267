"""Shrinks screenshots for the docs: `shrink.py OUT COLUMNS FACTOR IN...` tiles the
pictures COLUMNS across, each reduced by FACTOR (nearest pixel). Plain Python: the
PNGs come from the game's own writer (8-bit RGB or RGBA)."""
import sys, zlib, struct
def read_png(path):
    data=open(path,'rb').read(); assert data[:8]==b'\x89PNG\r\n\x1a\n'
    pos=8; idat=b''; w=h=0; ct=0
    while pos<len(data):
        ln,=struct.unpack('>I',data[pos:pos+4]); typ=data[pos+4:pos+8]; body=data[pos+8:pos+8+ln]; pos+=12+ln
        if typ==b'IHDR': w,h,bd,ct=struct.unpack('>IIBB',body[:10])
        elif typ==b'IDAT': idat+=body
    bpp={2:3,6:4}[ct]; raw=zlib.decompress(idat); stride=w*bpp
    rows=[]; prev=bytearray(stride); i=0
    for y in range(h):
        f=raw[i]; line=bytearray(raw[i+1:i+1+stride]); i+=1+stride
        for x in range(stride):
            a=line[x-bpp] if x>=bpp else 0; b=prev[x]; c=prev[x-bpp] if x>=bpp else 0
            if f==1: line[x]=(line[x]+a)&255
            elif f==2: line[x]=(line[x]+b)&255
            elif f==3: line[x]=(line[x]+((a+b)>>1))&255
            elif f==4:
                p=a+b-c; pa=abs(p-a); pb=abs(p-b); pc=abs(p-c)
                pr=a if pa<=pb and pa<=pc else (b if pb<=pc else c); line[x]=(line[x]+pr)&255
        rows.append(line); prev=line
    return w,h,bpp,rows
def write_png(path,w,h,rows):
    raw=b''.join(b'\x00'+bytes(r) for r in rows)
    def chunk(t,b): return struct.pack('>I',len(b))+t+b+struct.pack('>I',zlib.crc32(t+b)&0xffffffff)
    open(path,'wb').write(b'\x89PNG\r\n\x1a\n'+chunk(b'IHDR',struct.pack('>IIBBBBB',w,h,8,2,0,0,0))+chunk(b'IDAT',zlib.compress(raw,6))+chunk(b'IEND',b''))
out=sys.argv[1]; cols=int(sys.argv[2]); k=int(sys.argv[3]); files=sys.argv[4:]
imgs=[read_png(f) for f in files]
tw=imgs[0][0]//k; th=imgs[0][1]//k; nrows=(len(imgs)+cols-1)//cols
canvas=[bytearray(tw*cols*3) for _ in range(th*nrows)]
for n,(w,h,bpp,rows) in enumerate(imgs):
    ox=(n%cols)*tw; oy=(n//cols)*th
    for y in range(th):
        src=rows[y*k]; dst=canvas[oy+y]
        for x in range(tw):
            s=x*k*bpp; d=(ox+x)*3; dst[d:d+3]=src[s:s+3]
write_png(out,tw*cols,th*nrows,canvas)
